#pragma once
// The whole language runtime in one include.
#include "platform/runtime/clock.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/random.h"
#include "platform/runtime/wildcard.h"

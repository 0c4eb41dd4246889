#include "platform/system/drives.h"
// Implementation follows with the system module.

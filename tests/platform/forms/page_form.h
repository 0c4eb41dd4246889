#pragma once
// A form that is one page view, wide and tall enough for the pages the tests show.
#include "platform/forms/form.h"
#include "platform/forms/webbrowser.h"

namespace forms::testing {

class PageForm : public Form {
public:
    PageForm() : Form({.Caption = "Pages", .Width = 9000, .Height = 6000}) {}
    WebBrowser Browser{this, {0, 0, 9000, 6000}, {}};
};

} // namespace forms::testing

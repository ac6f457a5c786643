#pragma once

#include <QString>

namespace messagetext {

// A text from outside the program (a day file, a download, a stored setting) as a
// message quotes it: at most 80 characters, with a mark when it was cut, and
// control characters written as "\xNN", so that neither a megabyte text nor a NUL
// byte reaches a message box.
QString quote(const QString& text);

}  // namespace messagetext

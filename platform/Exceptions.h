#pragma once
// The runtime's error classes. Handlers let them escape; the one dispatch point
// (TApplication::Dispatch) shows their message in the default error box.

#include <exception>
#include <string>

#include "platform/Strings.h"

class Exception : public std::exception {
public:
    explicit Exception(std::u16string message)
        : Message(std::move(message)), utf8_(ToUtf8(Message)) {}
    const char* what() const noexcept override { return utf8_.c_str(); }

    const std::u16string Message;

private:
    std::string utf8_;
};

// A text that StrToInt cannot read.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EInOutError : public Exception {
    using Exception::Exception;
};

// A TStringList index outside the list.
class EStringListError : public Exception {
    using Exception::Exception;
};

// A TStringGrid index or count outside what the grid allows.
class EInvalidGridOperation : public Exception {
    using Exception::Exception;
};

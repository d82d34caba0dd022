#pragma once
// The project's exception family. Every error the core or the file layer raises is an
// ovrel::Error, so callers (the desktop program, the command line) catch one type.

#include <stdexcept>
#include <string>

namespace ovrel {

// Base of all errors of the system.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value given from outside (user, file, command line) is malformed or out of range.
class InputError : public Error {
public:
    using Error::Error;
};

// A calculation met an arithmetic failure: division by zero, overflow, NaN or an
// invalid operation. The windows show this as "Data Error...".
class DataError : public Error {
public:
    using Error::Error;
};

// A file could not be read, written or understood.
class FileError : public Error {
public:
    using Error::Error;
};

// A binary stream ended early or held an unexpected value.
class ReadError : public FileError {
public:
    using FileError::FileError;
};

// A value read from a file lies outside the range the program works with (1e20 rows, a
// negative pressure): the file is refused as "Invalid file format..." with this reason.
class RangeError : public FileError {
public:
    using FileError::FileError;
};

}  // namespace ovrel

/// The kinds of misuse that the standard library has no exception for, and the texts that logs show of
/// errors and types. A missing key or a bad index is std::out_of_range; a duplicate key or a bad argument
/// is std::invalid_argument.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zorlo {

/// Something absent or destroyed was used.
struct NullError : std::logic_error {
    using std::logic_error::logic_error;
};

/// A value was read as a type that it does not have.
struct CastError : std::logic_error {
    using std::logic_error::logic_error;
};

/// An operation that this kind of object does not offer.
struct NotImplementedError : std::logic_error {
    NotImplementedError() : std::logic_error("The operation is not implemented.") {}
    using std::logic_error::logic_error;
};

/// The type's name as source code writes it.
std::string TypeName(const std::type_info& type);

/// An error's full text: its type and its message.
std::string DescribeError(const std::exception& error);

/// `text` fit for one line of a message, however long it is or what it holds: each control character is
/// written as \xNN, and a text of more than `most` bytes keeps its two ends around "...", cut between
/// characters, since the place of a fault stands at its start and the reason at its end.
std::string OneLine(std::string_view text, size_t most);

}  // namespace Zorlo

/// Reads the records of a script file, and trusts none of it: every read throws ScriptFileError rather than
/// pass the end, and so does nesting that could overflow the stack.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Zorlo {

class ByteArrayReadOnly;

/// A script that is damaged, or that the file cannot hold.
struct ScriptFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// How many statements may lie inside one another, the tag included. An "else if" takes two.
inline constexpr int32_t kMaxStmtDepth = 256;

/// Throws ScriptFileError beyond kMaxStmtDepth.
void CheckStmtDepth(int32_t depth);

class RecordReader {
public:
    RecordReader(ByteArrayReadOnly& bytes) : m_bytes(bytes) {}

    /// The reader for what a statement contains.
    RecordReader Inside() const;

    bool Bool();
    int32_t Int();
    double Double();
    std::string String();
    /// The length of a list, each of whose entries takes at least four bytes.
    int32_t Count();

    template <class Enum>
    Enum Code() {
        return static_cast<Enum>(Int());
    }

private:
    void Require(int64_t size) const;

    ByteArrayReadOnly& m_bytes;
    int32_t m_depth = 0;
};

}  // namespace Zorlo

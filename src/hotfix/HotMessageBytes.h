/// A message of the hot-update layer as the network threads decode it: they may not touch the interpreter,
/// so the body waits as bytes, with the name of the interpreted class that it belongs to. It becomes an
/// instance of that class, read through the class's MergeFrom, when it crosses into Lua on the main thread.
#pragma once

#include <string>

#include "engine/base/Bytes.h"
#include "framework/core/proto/AnyMessage.h"
#include "framework/core/proto/IMessage.h"

namespace Zorlo {

class HotMessageBytes final : public IMessage {
public:
    HotMessageBytes(std::string className, Bytes body)
        : m_className(std::move(className)), m_body(std::move(body)) {}

    /// A parser for the registry that keeps the body for the class `className`. Any thread may run it.
    static MessageParser ParserOf(std::string className);

    MessageClass Class() const override { return {m_className}; }
    /// The body is read once, whole, by the parser.
    void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
    void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
    int32_t CalculateSize() const override { return static_cast<int32_t>(m_body.size()); }

    const std::string& ClassName() const { return m_className; }
    const Bytes& Body() const { return m_body; }

private:
    std::string m_className;
    Bytes m_body;
};

}  // namespace Zorlo

// The recorded form of the inputs.
#include <fmt/core.h>

#include "battle/flow/agency/LVideoAgency.h"
#include "net/proto/Battle.pb.h"
#include "net/records/PtVector3.h"

namespace Zorlo {

namespace {

/// Every record begins with the input's frame, unique id and actor. `fields` and then `rest` follow.
template <class Input>
std::shared_ptr<ZProto::PvpMsgWrapper> Record(ZProto::ZProtoCmd id, const Input& input,
                                              std::initializer_list<int32_t> fields, ByteSpan rest = {}) {
    // The order of these writes is the stored format. ReadHead takes the first three back in the
    // same order, and each reader below must match its writer's `fields`, so a change on one side
    // needs the same change on the other.
    ByteArray out;
    out.Write(input.frameno());
    out.Write(input.uniqueid());
    out.Write(input.actorid());
    for (const int32_t field : fields)
        out.Write(field);
    out.Write(rest);

    const Bytes body = out.ToBytes();
    auto record = std::make_shared<ZProto::PvpMsgWrapper>();
    record->set_battlemsgid(id);
    // The size is passed along because the body is binary: a zero byte in it must not end it
    // early.
    record->set_battlemsg(body.data(), body.size());
    return record;
}

// The bytes do not say which input they hold. The caller has to choose the type from the wrapper's
// message id, and has to read the remaining fields itself, starting where this stops.
template <class Input>
std::shared_ptr<Input> ReadHead(ByteArrayReadOnly& in) {
    auto input = std::make_shared<Input>();
    input->set_frameno(in.ReadInt());
    input->set_uniqueid(in.ReadInt());
    input->set_actorid(in.ReadInt());
    return input;
}

}  // namespace

// The message is not const because the position is reached through its mutable accessor, which
// creates one if none was set. Such a position is recorded as zeros.
std::shared_ptr<ZProto::PvpMsgWrapper> LVideoAgency::SendSkillBothSerialize(
    ZProto::PvpSendSkillBoth& message) {
    return Record(ZProto::CmdPvpSendSkill, message,
                  {message.unitkey(), message.skillid(), message.targetunitkey()},
                  PTVector3Serialize(*message.mutable_targetpos()));
}

// Reads six integers, which make 24 bytes, and then the position.
std::shared_ptr<ZProto::PvpSendSkillBoth> LVideoAgency::SendSkillBothDeserialize(ByteArrayReadOnly& in) {
    auto message = ReadHead<ZProto::PvpSendSkillBoth>(in);
    message->set_unitkey(in.ReadInt());
    message->set_skillid(in.ReadInt());
    message->set_targetunitkey(in.ReadInt());
    PTVector3Deserialize(*message->mutable_targetpos(), in);
    return message;
}

// The inner message goes in as raw bytes behind its id, without being interpreted.
std::shared_ptr<ZProto::PvpMsgWrapper> LVideoAgency::PvpClientTransformBothSerialize(
    const ZProto::PvpClientTransformBoth& message) {
    return Record(ZProto::CmdPvpClientTransform, message, {message.msgid()}, AsBytes(message.msg()));
}

std::shared_ptr<ZProto::PvpClientTransformBoth> LVideoAgency::PvpClientTransformBothDeserialize(
    ByteArrayReadOnly& in) {
    auto message = ReadHead<ZProto::PvpClientTransformBoth>(in);
    message->set_msgid(in.ReadInt());
    // No length is read: everything left in the stream is the inner message, so it must remain the
    // last field. In a record of 26 bytes, the four integers take 16 and the message gets 10.
    const Bytes body = in.ReadBytes(static_cast<int32_t>(in.Remaining()));
    message->mutable_msg()->assign(body.begin(), body.end());
    return message;
}

// Five integers and nothing after them, so the body is 20 bytes long.
std::shared_ptr<ZProto::PvpMsgWrapper> LVideoAgency::PvpClientChangeAiSkillSerialize(
    const ZProto::PvpClientChangeAiSkill& message) {
    return Record(ZProto::CmdPvpClientChangeAiSkill, message, {message.aiskilltype(), message.battleside()});
}

// The type comes before the side, as in the writer. Neither value is checked against a range here.
std::shared_ptr<ZProto::PvpClientChangeAiSkill> LVideoAgency::PvpClientChangeAiSkillDeserialize(
    ByteArrayReadOnly& in) {
    auto message = ReadHead<ZProto::PvpClientChangeAiSkill>(in);
    message->set_aiskilltype(in.ReadInt());
    message->set_battleside(in.ReadInt());
    return message;
}

// The layout comes from ZProto::PtVector3, and PTVector3Deserialize has to read exactly what that
// writes.
Bytes LVideoAgency::PTVector3Serialize(const ZProto::PTVector3& position) {
    return ZProto::PtVector3({position.x(), position.y(), position.z()}).ToBytes();
}

// Moves the stream on by three integers, so the fields ahead of the position must have been read
// already.
void LVideoAgency::PTVector3Deserialize(ZProto::PTVector3& position, ByteArrayReadOnly& in) {
    position.set_x(in.ReadInt());
    position.set_y(in.ReadInt());
    position.set_z(in.ReadInt());
}

std::string LVideoAgency::CombineBytesToString(ByteSpan bytes) {
    std::string text;
    // A uint8_t is formatted as a number, not as a character. No bytes give an empty text.
    for (const uint8_t byte : bytes)
        text += fmt::format("{},", byte);
    return text;
}

}  // namespace Zorlo

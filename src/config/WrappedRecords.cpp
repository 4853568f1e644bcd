/*
 * Parses the record packed as bytes in a CfgItemWrapper into the message type that the wrapper
 * names.
 */
#include "config/WrappedRecords.h"

#include "config/proto/BuffParams.pb.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo::Config::PBData {

namespace {

// Null means that the wrapper names another type. Bytes that fail to parse throw from ParseProto
// instead.
template <class Record>
std::shared_ptr<Record> Unwrap(const CfgItemWrapper& wrapper) {
    // The whole name is compared, so CfgBuffParamNormalEx is not taken for CfgBuffParamNormal.
    if (wrapper.classname() != Record::descriptor()->name())
        return nullptr;
    // Each call parses into a new record, which the caller shares with nobody.
    auto record = std::make_shared<Record>();
    ParseProto(AsBytes(wrapper.data()), *record);
    return record;
}

}  // namespace

std::shared_ptr<google::protobuf::Message> GetObject(const CfgItemWrapper& wrapper) {
    // At most one of the four names can match, so the order of the tries doesn't change the
    // result.
    if (auto record = GetCfgBuffParamBleeding(wrapper))
        return record;
    if (auto record = GetCfgBuffParamCleave(wrapper))
        return record;
    if (auto record = GetCfgBuffParamNormalEx(wrapper))
        return record;
    // The last try's null is also the answer for a class name that none of the four knows.
    return GetCfgBuffParamNormal(wrapper);
}

std::shared_ptr<CfgBuffParamBleeding> GetCfgBuffParamBleeding(const CfgItemWrapper& wrapper) {
    return Unwrap<CfgBuffParamBleeding>(wrapper);
}

std::shared_ptr<CfgBuffParamCleave> GetCfgBuffParamCleave(const CfgItemWrapper& wrapper) {
    return Unwrap<CfgBuffParamCleave>(wrapper);
}

std::shared_ptr<CfgBuffParamNormalEx> GetCfgBuffParamNormalEx(const CfgItemWrapper& wrapper) {
    return Unwrap<CfgBuffParamNormalEx>(wrapper);
}

std::shared_ptr<CfgBuffParamNormal> GetCfgBuffParamNormal(const CfgItemWrapper& wrapper) {
    return Unwrap<CfgBuffParamNormal>(wrapper);
}

}  // namespace Zorlo::Config::PBData

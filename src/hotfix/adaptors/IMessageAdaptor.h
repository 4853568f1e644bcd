/// Lets an interpreted class be a protocol message: the registry knows it by its class's full name, and the
/// framing reads and writes it through the coded streams.
#pragma once

#include <string>

#include "framework/core/proto/IMessage.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotInterfaceAdaptor.h"

namespace Zorlo {

struct IMessageAdaptor {
    class Adaptor final : public IMessage, public HotInterfaceAdaptor {
    public:
        MessageClass Class() const override { return {m_className}; }
        void MergeFrom(google::protobuf::io::CodedInputStream& input) override;
        void WriteTo(google::protobuf::io::CodedOutputStream& output) const override;
        int32_t CalculateSize() const override;

    protected:
        std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const override {
            return std::vector<AdaptHelper::AdaptMethod>{
                {"MergeFrom", 1}, {"WriteTo", 1}, {"CalculateSize", 0}};
        }
        void OnBound(lua_State* L, int index) override;

    private:
        std::string m_className;
    };

    using Registration = SharedAdaptorOf<Adaptor, IMessage>;
};

}  // namespace Zorlo

/// What an event hands its listeners: eleven values of any type, empty until set. Read them with Unbox.
#pragma once

#include <any>
#include <memory>

#include "engine/base/Delegate.h"

namespace Zorlo {

class IEvent {
public:
    virtual ~IEvent() = default;

    const std::any& sender() const { return m_sender; }
    void SetSender(std::any value) { m_sender = std::move(value); }
    const std::any& data() const { return m_data; }
    void SetData(std::any value) { m_data = std::move(value); }
    const std::any& param1() const { return m_param1; }
    void SetParam1(std::any value) { m_param1 = std::move(value); }
    const std::any& param2() const { return m_param2; }
    void SetParam2(std::any value) { m_param2 = std::move(value); }
    const std::any& param3() const { return m_param3; }
    void SetParam3(std::any value) { m_param3 = std::move(value); }
    const std::any& param4() const { return m_param4; }
    void SetParam4(std::any value) { m_param4 = std::move(value); }
    const std::any& param5() const { return m_param5; }
    void SetParam5(std::any value) { m_param5 = std::move(value); }
    const std::any& param6() const { return m_param6; }
    void SetParam6(std::any value) { m_param6 = std::move(value); }
    const std::any& param7() const { return m_param7; }
    void SetParam7(std::any value) { m_param7 = std::move(value); }
    const std::any& param8() const { return m_param8; }
    void SetParam8(std::any value) { m_param8 = std::move(value); }
    const std::any& param9() const { return m_param9; }
    void SetParam9(std::any value) { m_param9 = std::move(value); }

protected:
    IEvent() = default;

private:
    std::any m_sender;
    std::any m_data;
    std::any m_param1, m_param2, m_param3, m_param4, m_param5, m_param6, m_param7, m_param8, m_param9;
};

/// Null for an event without an argument. This is also the type that a std::any holds an event as.
using EventPtr = std::shared_ptr<IEvent>;
using EventListener = Delegate<void(const EventPtr&)>;

}  // namespace Zorlo

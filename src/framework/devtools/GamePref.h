/// A developer's performance reporter in a scene: it sends the device's description once and, while
/// sending is on, counters of memory, scene objects, particles and renderers every 3 s, each as one UDP
/// datagram of comma-separated text, to a collector whose address is a setting. Socket errors are not
/// caught: they end the step in which they occur, and the engine logs them. It also shows the frame rate in
/// green at the screen's top left, in the game's shared font, on an overlay of its own.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "framework/core/utils/LocalTime.h"

namespace Zorlo::UI {
struct TextExt;
}

namespace Zorlo::DevTools {

class GamePref final : public Engine::Component {
public:
    /// The engine here has no physics clock, so the reporter counts its own fixed steps of game time.
    static constexpr float kFixedStepSeconds = 0.02f;
    static constexpr float kUploadSeconds = 3;
    /// The label's rectangle in pixels, from the screen's top left.
    static constexpr float kLabelWidth = 120;
    static constexpr float kLabelHeight = 32;
    /// Over every other overlay.
    static constexpr int32_t kLabelSortingOrder = 32767;

    void Init(const std::string& ip, int32_t port);
    void Send(std::string_view msg);
    /// Rounded to the nearest second.
    static int64_t DateTimeToUnixTimestamp(LocalTime time);
    static LocalTime UnixTimestampToDateTime(int64_t seconds);
    static const LocalTime& UnixStartTime();

    /// The counters as they stand.
    std::string CounterLine() const;

    std::string Ip;
    int32_t Port = 8080;
    std::string AppName = "GamePref";
    int32_t UserId = 999999;
    bool IsRuning = false;
    int64_t RunId = 0;

    inline static int32_t Fps = 0;
    inline static std::string Theme = "Default";
    inline static int32_t Ray = 0;
    inline static int32_t Batch = 0;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    void FixedStep();
    /// Without the shared font it logs that once and shows nothing.
    void CreateFpsLabel();

    asio::io_context m_context;
    std::unique_ptr<asio::ip::udp::socket> client;
    int32_t frames = 0;
    double lastInterval = 0;
    float fpsTime = 1;
    float UpLoadTime = 0;
    float m_unstepped = 0;  ///< Game time not yet taken by a fixed step.
    Handle<UI::TextExt> m_fpsLabel;
};

}  // namespace Zorlo::DevTools

/// An area on the ground that a skill or a script picks its targets in. Sizes are centimetres. Until it is
/// initialised it holds nobody.
#pragma once

#include "math/XAngle.h"
#include "math/XVector3.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

namespace Config {
enum ECScopeType : int;
}

class LFightScope final : public ScriptReferent {
public:
    static constexpr int32_t FULL_SCREEN_SIZE = 999999;

    // All of these answer true.
    bool InitFullScreen();
    bool InitCircle(const XVector3& center, int32_t radius);
    /// `innerAngle` is the full opening, in degrees.
    bool InitSector(const XVector3& center, int32_t radius, float innerAngle, XAngle forwardAngle);
    /// It starts at `center`, and reaches `height` forward.
    bool InitRectangle(const XVector3& center, int32_t width, int32_t height, XAngle forwardAngle);
    /// A band across the field, `length` to either side along z.
    bool InitStraight(const XVector3& center, int32_t length);

    Config::ECScopeType GetScopeType() const { return m_scopeType; }
    XVector3 GetOriginalPoint() const { return m_originalPoint; }
    int32_t GetRadius() const { return m_radius; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    XAngle GetForwardAngle() const { return m_forwardAngle; }

    /// Whether the area overlaps that circle.
    bool CrossPosRadius(const XVector3& pos, int32_t targetRadius) const;

    std::string ToString() const override;

private:
    XFVector3 Forward() const;

    XVector3 m_originalPoint = XVector3::undefined;
    XAngle m_forwardAngle;
    int32_t m_radius = 0;
    float m_innerAngle = 0;
    Config::ECScopeType m_scopeType{};
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}  // namespace Zorlo

/*
 * Holds one shape on the ground and tests circles against it. Each Init method sets the type and
 * the fields that this shape reads, leaving the others as they were, and CrossPosRadius picks its
 * test by the type. Rectangle and sector also need the direction that Forward derives from the
 * angle.
 */
#include "battle/units/targets/LFightScope.h"

#include <fmt/core.h>

#include "config/proto/BattleEnums.pb.h"
#include "math/Collision2DTools.h"

namespace Zorlo {

bool LFightScope::InitFullScreen() {
    // The test for this type reads neither point nor radius, so m_originalPoint is not set.
    m_scopeType = Config::ScopeFullScreen;
    m_radius = FULL_SCREEN_SIZE;
    return true;
}

bool LFightScope::InitCircle(const XVector3& center, int32_t radius) {
    m_scopeType = Config::ScopeCircle;
    m_originalPoint = center;
    m_radius = radius;
    return true;
}

bool LFightScope::InitSector(const XVector3& center, int32_t radius, float innerAngle, XAngle forwardAngle) {
    m_scopeType = Config::ScopeSector;
    m_originalPoint = center;
    m_radius = radius;
    m_innerAngle = innerAngle;
    m_forwardAngle = forwardAngle;
    return true;
}

bool LFightScope::InitRectangle(const XVector3& center, int32_t width, int32_t height, XAngle forwardAngle) {
    m_scopeType = Config::ScopeRect;
    m_originalPoint = center;
    m_width = width;
    m_height = height;
    m_forwardAngle = forwardAngle;
    return true;
}

bool LFightScope::InitStraight(const XVector3& center, int32_t length) {
    m_scopeType = Config::ScopeStraight;
    m_originalPoint = center;
    m_radius = length;
    return true;
}

bool LFightScope::CrossPosRadius(const XVector3& pos, int32_t targetRadius) const {
    const auto reach = static_cast<float>(targetRadius);
    const auto radius = static_cast<float>(m_radius);
    switch (m_scopeType) {
        case Config::ScopeFullScreen: return true;
        case Config::ScopeCircle: {
            // Compares squares, in 64 bits because a sum above 46340 would overflow 32 bits when
            // squared. Radius 300 and target 50 reach 350, and a target exactly 350 away still
            // counts.
            const int64_t touching = int64_t{m_radius} + targetRadius;
            return touching * touching >= MathX::FlatSquareDistance(m_originalPoint, pos);
        }
        case Config::ScopeRect:
            return Collision2DTools::TestRectangleCircleCollision2(m_originalPoint, Forward(),
                                                                   static_cast<float>(m_width),
                                                                   static_cast<float>(m_height), pos, reach);
        case Config::ScopeSector:
            return Collision2DTools::TestSectorCircleCollision(m_originalPoint, Forward(), m_innerAngle,
                                                               radius, pos, reach);
        case Config::ScopeStraight:
            // Only z matters, and x may be anything. With length 200 around z 1000, a target of
            // radius 50 is met from z 750 to 1250, both ends included.
            return MathX::Abs(static_cast<float>(m_originalPoint.z) - static_cast<float>(pos.z)) <=
                   MathX::Abs(radius) + MathX::Abs(reach);
        default: return false;
    }
}

std::string LFightScope::ToString() const {
    return fmt::format("LFightScope({},{},{})", Config::ECScopeType_Name(m_scopeType),
                       m_originalPoint.ToString(), m_radius);
}

// A flat unit vector: 0 radians points along +z, and a quarter turn along +x.
XFVector3 LFightScope::Forward() const {
    const float radians = m_forwardAngle.ToEngineRadian();
    return {MathX::Sin(radians), 0, MathX::Cos(radians)};
}

}  // namespace Zorlo

/// The boids of one army, in the order they joined.
#pragma once

#include <cstdint>
#include <memory>

namespace Zorlo {

class LFightObject;
class RootHolder;
class XBoid;

class XFlock : public std::enable_shared_from_this<XFlock> {
public:
    XFlock(RootHolder& holder, int32_t flockId) : m_holder(&holder), m_flockId(flockId) {}

    /// A new boid for the unit, heading from where it stands for where its AI sends it, at the end of the
    /// list. A flock that the manager let go of when its last member left is taken back.
    std::shared_ptr<XBoid> AddBoid(int32_t boidIndex, LFightObject& obj);
    void AddToLinkedList(const std::shared_ptr<XBoid>& member);
    /// Nothing when it is not a member.
    void RemoveFrom(XBoid& member);

    int32_t GetFlockId() const { return m_flockId; }
    int32_t GetCount() const { return m_cntMembers; }
    const std::shared_ptr<XBoid>& GetFirstMember() const { return m_firstMember; }
    void Destroy();
    /// A flock has no picture and nothing to print.
    void Draw() const {}
    void PrintData() const {}

private:
    RootHolder* m_holder;
    int32_t m_flockId;
    int32_t m_cntMembers = 0;
    std::shared_ptr<XBoid> m_firstMember;
};

}  // namespace Zorlo

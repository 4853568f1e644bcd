/// Free objects of one kind kept for reuse, so that route searches do not allocate once warm.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "math/XVector3.h"

namespace Zorlo {

template <class T>
class NavMeshPool {
public:
    /// A free object, or a new one. Its fields are as its last user left them.
    std::unique_ptr<T> Queue() {
        if (m_free.empty()) {
            ++m_insCount;
            return std::make_unique<T>();
        }
        std::unique_ptr<T> item = std::move(m_free.back());
        m_free.pop_back();
        return item;
    }
    void Return(std::unique_ptr<T> item) {
        if (item)
            m_free.push_back(std::move(item));
    }
    /// Empties the list or queue into the pool.
    template <class List>
    void ReturnAll(List& items) {
        for (auto& item : items)
            Return(std::move(item));
        items.clear();
    }
    void ClearPool() { m_free.clear(); }
    size_t PoolCount() const { return m_free.size(); }
    /// How many objects the pool has made.
    int32_t InsCount() const { return m_insCount; }

private:
    std::vector<std::unique_ptr<T>> m_free;
    int32_t m_insCount = 0;
};

/// A point on the mesh from which, or to which, a route may be tried.
struct NavMeshAnchor {
    XVector3 Pos;
    int32_t ID = 0;
};

enum class NavMeshAnchorShape : int32_t { Point = 0, Sphere = 1, Edge = 2 };

/// Where a target lies, seen from the field between the two sides' deploy edges.
enum class NavMeshQuadrant : int32_t {
    Zero = 0,
    Forward = 1,
    Right = 2,
    Back = 3,
    Left = 4,
    ForwardRight = 5,
    ForwardLeft = 6,
    BackRight = 7,
    BackLeft = 8,
};

/// One pair of anchors to try a mesh path between.
struct NavMeshRoute {
    XVector3 From;
    XVector3 To;
    float SqrMagnitude = 0;  ///< |To - From|², in square centimetres.

    void Init(const XVector3& from, const XVector3& to);
};

/// One straight leg of a route, walked a fixed step per logic frame.
struct NavMeshPathPart {
    XVector3 Start;
    XVector3 End;
    int32_t Fragment = 0;  ///< The number of steps.
    int32_t Index = 1;     ///< The next step.

    /// A step of 0 or less, or a leg shorter than a step, makes a single step to the end.
    void Init(const XVector3& start, const XVector3& end, int32_t step);
    XVector3 Peek() const;
    bool IsFinished() const { return Fragment < Index; }
};

/// The class-wide pools of the navigation-mesh movers.
struct NavMeshPools {
    NavMeshPool<NavMeshAnchor> anchors;
    NavMeshPool<NavMeshRoute> routes;
    NavMeshPool<NavMeshPathPart> pathParts;

    static NavMeshPools& Shared();
    void ClearAll();
};

}  // namespace Zorlo

/// A rectangle on the flow-graph editor's canvas, in its units, with y growing downwards.
#pragma once

namespace Zorlo {

/// A point or an offset on the canvas.
struct LGenPoint {
    float x = 0;
    float y = 0;

    friend LGenPoint operator+(LGenPoint a, LGenPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend bool operator==(LGenPoint, LGenPoint) = default;
};

struct LGenRect {
    float minX = 0;
    float minY = 0;
    float width = 0;
    float height = 0;

    float left() const { return minX; }
    float top() const { return minY; }
    float right() const { return minX + width; }
    float bottom() const { return minY + height; }
    LGenPoint min() const { return {minX, minY}; }

    void Move(float dx, float dy) {
        minX += dx;
        minY += dy;
    }
    void AddSize(float dx, float dy) {
        width += dx;
        height += dy;
    }
    /// Becomes the smallest rectangle that holds both.
    void Merge(const LGenRect& other);
    /// An absent rectangle changes nothing.
    void Merge(const LGenRect* other) {
        if (other)
            Merge(*other);
    }

    friend bool operator==(const LGenRect&, const LGenRect&) = default;
};

}  // namespace Zorlo

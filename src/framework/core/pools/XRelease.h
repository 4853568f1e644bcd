/// The base of objects that are emptied after use and stored for the next one, as XNewObjPool does.
#pragma once

namespace Zorlo {

class XRelease {
public:
    virtual ~XRelease() = default;

    /// Makes the object as good as new.
    virtual void Renew() { m_bRelease = m_bRestored = false; }
    /// Its user has finished with it.
    virtual void Release() { m_bRelease = true; }

    bool IsRelease() const { return m_bRelease; }
    /// Whether it lies in a pool.
    bool IsRestored() const { return m_bRestored; }
    void SetRestored() { m_bRestored = true; }

private:
    bool m_bRelease = false;
    bool m_bRestored = false;
};

}  // namespace Zorlo

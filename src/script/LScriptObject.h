/// The base of everything that owns scripts: the battlefield, its objects, the tutorial's triggers. It
/// remembers its scripts by type and stops them when it is destroyed. Always made by make_shared.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/events/XEventDispatcher.h"
#include "framework/core/pools/IHolderWidget.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/LScriptType.h"
#include "script/values/LRVSpan.h"

namespace Zorlo {

class GHolder;
class LHolder;

/// How a start went. Test `started`, never the key: the first lazy script's key is -1 too.
struct ScriptStart {
    static constexpr int32_t kFailed = -1;

    /// The script's key. Without a start it is 0 if the script was refused, and kFailed if it failed.
    int32_t key = 0;
    /// True also for a script that has already come to its end.
    bool started = false;
};

class LScriptObject : public ScriptReferent, public XEventDispatcher, public IHolderWidget {
public:
    /// Its lists of scripts live in the heap.
    explicit LScriptObject(GHolder& holder);
    /// Its lists of scripts live in the battle's pool.
    explicit LScriptObject(LHolder& holder);

    GHolder& holder() const { return m_gHolder; }
    virtual int32_t GetObjectKey() const { return m_objectKey; }
    virtual bool IsDeath() const { return IsDestroyed(); }
    /// True for a tutorial trigger, whose script events go through the battle's hub instead of its own.
    virtual bool IsGuideTrigger() const { return false; }

    /// The solo that it performs in, or else the solo manager's version when it was made.
    int32_t SoloVersion() const { return m_soloVersion; }
    void SetSoloVersion(int32_t soloVersion) { m_soloVersion = soloVersion; }

    void DoBegin() override;
    void DoEnd() override { m_objectKey = 0; }
    void Destroy() override;

    // Scripts. A script's last words may start others on this object. Those keep running, unless
    // StopAllScript has yet to come to their type.

    /// Runs the script's "init" tag, and resets the arguments. If the script goes on, it replaces the earlier
    /// ones of its type, unless that is a multi-instance type. A `timeoutMS` of 0 sets no limit.
    ScriptStart StartScript(LScriptType type, TimeAxis timeAxis, std::string_view scriptName,
                            Action endCallback = {}, LRVSpan initArgs = {}, int32_t timeoutMS = 0);
    void StopScriptByType(LScriptType type);
    void StopAllScript();
    virtual void OnScriptStopped(LScriptType /*type*/, int32_t /*scriptKey*/) {}
    static bool IsMultiInstanceScirptType(LScriptType type);

    // As a script value it stands in for a table of itself alone, and for no plain value.

    std::string ToString() const override { return ScriptReferent::ToString(); }
    ObjectRef ToType(const TargetType& type) override;
    bool IsEnumerable() const override { return true; }
    XTableEnumerator GetEnumerator() override;
    /// Throws CastError.
    [[noreturn]] double GetDoubleValue() const;

protected:
    int32_t m_objectKey = 0;

private:
    using Keys = std::vector<int32_t, ScriptPool::Allocator<int32_t>>;
    using TypeLists = XMap<LScriptType, Keys, ScriptPool::Allocator<std::pair<const LScriptType, Keys>>>;

    LScriptObject(GHolder& holder, TypeLists::allocator_type allocator);

    GHolder& m_gHolder;
    TypeLists m_scriptTypeList;  ///< Includes scripts that have since ended by themselves.
    int32_t m_soloVersion;
};

}  // namespace Zorlo

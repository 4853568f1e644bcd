/// The base of every scene script: the object that prepares a scene once the engine has loaded it, and that
/// the scene manager shows, hides and leaves. Most scene scripts live in the hot-update layer and extend it
/// through their adaptor.
///
/// A script queues its resources in OnInitData; it is done when its progress is exactly 1. Its loaders keep
/// it alive until they end, whether or not the scene has been left meanwhile.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "battle/flow/SceneType.h"
#include "engine/base/ObjectType.h"
#include "engine/tasks/Task.h"

namespace Zorlo {

class ISceneOpenParam;

/// The scene script as the scene manager sees it.
class ISceneBase {
public:
    virtual ~ISceneBase() = default;

    virtual void DoInit(const ISceneOpenParam& param) = 0;
    virtual bool isDone() const = 0;
    virtual void DoLeave() = 0;
    /// From 0 to 1.
    virtual float progress() const = 0;
    virtual SceneType sceneType() const = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void OnLogout() = 0;
};

class SceneBase : public ISceneBase, public std::enable_shared_from_this<SceneBase> {
public:
    /// At most so many loaders run at once, fewer on a device with little memory.
    static constexpr int32_t kMaxConcurrentNum = 8;
    static constexpr int32_t kLowMemoryConcurrentNum = 4;

    SceneBase() = default;
    ~SceneBase() override = default;

    /// Prepares the script for the scene of `param`, which the engine has just loaded.
    void DoInit(const ISceneOpenParam& param) override;
    bool isDone() const final { return m_progress == 1; }
    /// Runs OnDestroy.
    void DoLeave() override;
    /// The stored value, whatever GetProgress answers.
    float progress() const final { return m_progress; }
    SceneType sceneType() const final { return m_sceneType; }

    // The hooks, called in this order by DoInit (OnInstanceResource once every queued resource is loaded),
    // and OnDestroy by DoLeave. The base's do nothing.

    virtual void OnInitData() {}
    virtual void OnInitEvent() {}
    virtual void OnInitProto() {}
    virtual void OnInstanceResource() {}
    virtual void OnDestroy() {}

    /// Full-screen windows cover the scene, and uncover it.
    void Hide() override = 0;
    void Show() override = 0;
    void OnLogout() override = 0;

    virtual float GetProgress() const { return m_progress; }
    virtual void SetProgress(float progress) { m_progress = progress; }

    /// Queues an asset of type T to be loaded and kept until the scene is left. Ignores an empty path.
    /// Throws std::bad_weak_ptr unless the script is held by a shared pointer.
    template <class T>
    void AddResItem(std::string path) {
        AddResItem(std::move(path), Engine::ObjectType::Of<T>());
    }
    void AddResItem(std::string path, Engine::ObjectType type);
    /// Runs OnInstanceResource once the queue is empty and at most one loader, the caller's own, is counted.
    void CheckResAsyncComplete();

private:
    struct ResItem {
        std::string path;
        Engine::ObjectType type;
    };

    static Task LoadResAsync(std::shared_ptr<SceneBase> self);

    int32_t m_maxLoadSource = 0;  ///< Resources queued since the last DoInit.
    std::deque<ResItem> m_needLoadResources;
    int32_t m_concurrentNum = 0;  ///< Loaders that are counted as running.
    int32_t m_maxConcurrentNum = kMaxConcurrentNum;
    bool m_allResItemsAdded = false;
    float m_progress = 0;
    SceneType m_sceneType = SceneType::SCENE_NONE;
};

}  // namespace Zorlo

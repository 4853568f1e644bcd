/// The asset manager of the server build, which has data files and no bundles:
///
///     ABPath::instance().SetInServer(true);
///     ABPath::instance().SetDataPath(contentFolder);
///     ABMgr::Install(std::make_unique<ABMgr_Server>());
#pragma once

#include "assets/ABMgr.h"

namespace Zorlo {

class ABMgr_Server final : public ABMgr {
    using Type = Engine::ObjectType;

    Task InitAsync(InitCallback callback) override;

    std::optional<Bytes> LoadHotfixBytes(std::string_view fileName) override;
    /// Calls back at once, and not at all without the file.
    void LoadHotfixBytesAsync(std::string_view fileName, BytesCallback callback) override;
    /// A plain file of the stream path.
    void LoadBundleBytesAsync(std::string fileName, BytesCallback callback) override;

    // These throw NotImplementedError.

    Handle<Engine::Object> LoadAsset(std::string, Type, std::string, bool) override;
    std::optional<AssetObjects> LoadAllAsset(std::string, Type, std::string) override;
    Task LoadAssetAsync(std::string, Type, Slot, std::string, bool) override;
    Task LoadAllAssetAsync(std::string, Type, Slot, std::string) override;
    Task LoadChildAssetAsync(std::string, std::string, Type, Slot, std::string, int32_t) override;
    Task LoadSceneAsync(std::string, bool, ProgressCallback) override;
};

}  // namespace Zorlo

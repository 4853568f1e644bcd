/// A release of the game's files as the resource server lays it out, served by a loopback server:
/// /res/PLATFORM/version.txt, /res/VERSION/PLATFORM/server_versions.bytes (a zlib stream), and each file
/// below /res/VERSION/PLATFORM/Assets/ or /res/VERSION/PLATFORM/DataFile/.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/VersionInfo.h"
#include "assets/proto/PackageVersion.pb.h"
#include "assets/update/LoopbackServer.h"
#include "framework/core/proto/ParseProto.h"
#include "framework/core/utils/Digests.h"
#include "framework/core/utils/Zlib.h"

namespace Zorlo::Testing {

struct Release {
    explicit Release(const std::string& version) { manifest.set_ver(VersionInfo(version).ToString()); }

    /// A row of the content's size and digest.
    Config::CfgDataFile& AddDataFile(const std::string& name, const std::string& content, bool inStream) {
        Config::CfgDataFile& row = *manifest.add_datafiletable();
        row.set_dataname(name);
        row.set_length(static_cast<int32_t>(content.size()));
        row.set_md5(XUtils::md5(content));
        row.set_instream(inStream);
        Send(name, content);
        return row;
    }

    Config::CfgAssetBundle& AddBundle(const std::string& name, const std::string& content, bool inStream,
                                      const std::vector<std::string>& assets = {}) {
        Config::CfgAssetBundle& row = *manifest.add_bundletable();
        row.set_bundlename(name);
        row.set_length(static_cast<int32_t>(content.size()));
        row.set_md5(XUtils::md5(content));
        row.set_hashcode("hash of " + row.md5());
        row.set_instream(inStream);
        for (const std::string& asset : assets)
            row.add_assets(asset);
        Send(name, content);
        return row;
    }

    std::string Of(const std::string& name) const { return m_served->Of(name); }

    /// What the server sends for the file from now on, which may differ from its row.
    void Send(const std::string& name, const std::string& content) {
        const std::scoped_lock lock(m_served->lock);
        m_served->contents[name] = content;
    }

    static constexpr const char* kVersionFile = "version.txt";
    static constexpr const char* kManifest = "server_versions.bytes";

    /// From now on the server answers a request for the file, or for kVersionFile or kManifest, as `how`
    /// says; none sends it as it should.
    void Misbehave(const std::string& name, std::optional<LoopbackServer::Misbehaviour> how) {
        const std::scoped_lock lock(m_served->lock);
        m_served->misbehaviours[name] = how;
    }

    std::string Version() const { return manifest.ver(); }
    static std::string Folder(const std::string& platform) { return "/res/" + platform; }
    std::string FilesFolder(const std::string& platform) const {
        return "/res/" + Version() + "/" + platform;
    }
    std::string PathOf(const std::string& platform, const std::string& name) const {
        for (const auto& row : manifest.bundletable()) {
            if (row.bundlename() == name)
                return FilesFolder(platform) + "/Assets/" + name;
        }
        return FilesFolder(platform) + "/DataFile/" + name;
    }

    /// Called before each piece of a file goes out, with the file's name and the piece's place in it. It may
    /// hold the piece back for a while.
    using BeforePiece = std::function<void(const std::string& name, size_t offset)>;

    /// Register before the server starts. Files go out in pieces of `piece` bytes with `pause` between
    /// them, so that a transfer can be caught halfway; a Range request gets the part asked for.
    void Serve(LoopbackServer& server, const std::string& platform, size_t piece = 1024,
               std::chrono::microseconds pause = {}, BeforePiece beforePiece = {}) const {
        // These two misbehave under their names too.
        const auto serveFixed = [&server, served = m_served](const std::string& path, const std::string& name,
                                                             std::string content) {
            server.Get(path, [&server, served, name, content = std::move(content)](
                                 const httplib::Request& request, httplib::Response& response) {
                if (const auto how = served->MisbehaviourOf(name))
                    server.Misbehaving(*how, [content] { return content; })(request, response);
                else
                    response.set_content(content, "application/octet-stream");
            });
        };
        serveFixed(Folder(platform) + "/version.txt", kVersionFile,
                   R"({"version": ")" + Version() + R"(", "forceInstallMaxVersion": ")" +
                       forceInstallMaxVersion + R"("})");
        serveFixed(FilesFolder(platform) + "/server_versions.bytes", kManifest,
                   std::string(AsText(Zlib::Deflate(SerializeProto(manifest)))));
        const std::scoped_lock lock(m_served->lock);
        for (const auto& entry : m_served->contents) {
            server.Get(PathOf(platform, entry.first),
                       [&server, served = m_served, name = entry.first, piece, pause, beforePiece](
                           const httplib::Request& request, httplib::Response& response) {
                           const std::string content = served->Of(name);
                           if (const auto how = served->MisbehaviourOf(name)) {
                               server.Misbehaving(*how, [content] { return content; })(request, response);
                               return;
                           }
                           response.set_content_provider(
                               content.size(), "application/octet-stream",
                               [content, name, piece, pause, beforePiece](size_t offset, size_t length,
                                                                          httplib::DataSink& sink) {
                                   if (beforePiece)
                                       beforePiece(name, offset);
                                   if (pause.count() > 0)
                                       std::this_thread::sleep_for(pause);
                                   return sink.write(content.data() + offset, std::min(piece, length));
                               });
                       });
        }
    }

    Config::CfgPackageVersion manifest;
    std::string forceInstallMaxVersion = "0.00000.0.0.0.d";

private:
    /// Shared with the server's threads, which may outlive the release.
    struct Served {
        std::string Of(const std::string& name) {
            const std::scoped_lock guard(lock);
            return contents[name];
        }

        std::optional<LoopbackServer::Misbehaviour> MisbehaviourOf(const std::string& name) {
            const std::scoped_lock guard(lock);
            const auto found = misbehaviours.find(name);
            return found == misbehaviours.end() ? std::nullopt : found->second;
        }

        std::mutex lock;
        std::map<std::string, std::string> contents;
        std::map<std::string, std::optional<LoopbackServer::Misbehaviour>> misbehaviours;
    };

    std::shared_ptr<Served> m_served = std::make_shared<Served>();
};

}  // namespace Zorlo::Testing

/// The container format of bundles. Failures throw ResourceError.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

struct zip;

namespace Zorlo::Engine {

/// Keeps its file open, and so is not disturbed when an update renames another over it.
class ZipReader {
public:
    /// No file may unpack to more than this.
    static constexpr size_t kMaxFileSize = size_t{128} << 20;

    explicit ZipReader(const std::string& path);

    /// Read takes an index into these.
    std::vector<std::string> Names() const;
    /// Checked against the stored size and checksum.
    Bytes Read(size_t index) const;

private:
    std::unique_ptr<zip, void (*)(zip*)> m_archive;
};

/// The same files always give the same bytes. There must be at least one.
Bytes WriteZip(const std::map<std::string, Bytes>& files);

}  // namespace Zorlo::Engine

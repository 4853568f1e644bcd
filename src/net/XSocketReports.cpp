#include "net/XSocketReports.h"

namespace Zorlo {

void XSocketReports::Put(XSocketReport report) {
    const std::scoped_lock lock(m_lock);
    m_reports.push_back(std::move(report));
}

std::optional<XSocketReport> XSocketReports::Take(uint64_t generation) {
    const std::scoped_lock lock(m_lock);
    while (!m_reports.empty() && m_reports.front().generation != generation)
        m_reports.pop_front();
    if (m_reports.empty())
        return std::nullopt;
    const XSocketReport& oldest = m_reports.front();
    if (oldest.released && !oldest.released->load())
        return std::nullopt;
    XSocketReport taken = std::move(m_reports.front());
    m_reports.pop_front();
    return taken;
}

}  // namespace Zorlo

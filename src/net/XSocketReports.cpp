#include "net/XSocketReports.h"

namespace Zorlo {

void XSocketReports::Put(XSocketReport report) {
    const std::scoped_lock lock(m_lock);
    if (report.kind == XSocketReport::Kind::Received && m_front < m_reports.size()) {
        XSocketReport& newest = m_reports.back();
        if (newest.kind == XSocketReport::Kind::Received && newest.generation == report.generation) {
            newest.count += report.count;
            return;
        }
    }
    m_reports.push_back(std::move(report));
}

void XSocketReports::PutBack(XSocketReport report) {
    const std::scoped_lock lock(m_lock);
    if (m_front > 0)
        m_reports[--m_front] = std::move(report);
    else
        m_reports.insert(m_reports.begin(), std::move(report));
}

std::optional<XSocketReport> XSocketReports::Take(uint64_t generation) {
    const std::scoped_lock lock(m_lock);
    while (m_front < m_reports.size() && m_reports[m_front].generation != generation)
        ++m_front;
    std::optional<XSocketReport> taken;
    if (m_front < m_reports.size()) {
        const XSocketReport& oldest = m_reports[m_front];
        if (!oldest.released || oldest.released->load())
            taken = std::move(m_reports[m_front++]);
    }
    // What was taken or dropped goes once the rest would fill as much again.
    if (m_front == m_reports.size()) {
        m_reports.clear();
        m_front = 0;
    } else if (m_front * 2 >= m_reports.size()) {
        m_reports.erase(m_reports.begin(), m_reports.begin() + static_cast<ptrdiff_t>(m_front));
        m_front = 0;
    }
    return taken;
}

}  // namespace Zorlo

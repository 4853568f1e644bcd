/*
 * Runs push work on threads that stay in m_threads until the destructor stops and joins them.
 * Setting a token listener starts a short wait, after which ReportToken hands the token to
 * whichever listener is set by then. m_lock guards the listeners and the thread list, and
 * listeners are called without it.
 */
#include "sdk/DesktopPush.h"

#include <fmt/core.h>

#include <chrono>
#include <functional>
#include <random>

namespace Zorlo {

namespace {

/// Like a real service's token: long, opaque and new for each installation.
std::string MadeUpToken() {
    std::random_device source;
    std::string token = "desktop:";
    for (int i = 0; i < 4; ++i)
        token += fmt::format("{:08x}", source());
    return token;
}

}  // namespace

DesktopPush::DesktopPush(Settings settings) : m_settings(std::move(settings)) {
    if (m_settings.token.empty())
        m_settings.token = MadeUpToken();
}

DesktopPush::~DesktopPush() {
    std::vector<std::jthread> threads;
    {
        const std::scoped_lock lock(m_lock);
        m_tokenListener = nullptr;
        m_messageListener = nullptr;
        threads.swap(m_threads);
    }
    // All are asked to stop before the first join, so their waits end together. The joins happen
    // outside m_lock because a worker may need it to finish.
    for (std::jthread& thread : threads)
        thread.request_stop();
    threads.clear();  // Joins.
}

void DesktopPush::Spawn(std::function<void(std::stop_token)> work) {
    const std::scoped_lock lock(m_lock);
    m_threads.emplace_back(std::move(work));
}

void DesktopPush::CheckDependencies(CheckDone done) {
    const bool isAvailable = m_settings.isAvailable;
    Spawn([done = std::move(done), isAvailable](std::stop_token stop) {
        if (done && !stop.stop_requested())
            done(isAvailable);
    });
}

// A real service takes a moment to register the device.
void DesktopPush::SetTokenListener(TextListener listener) {
    constexpr auto kRegistrationTime = std::chrono::milliseconds(20);
    // Read before the move below, which leaves `listener` in an unspecified state.
    const bool isSet = static_cast<bool>(listener);
    {
        const std::scoped_lock lock(m_lock);
        m_tokenListener = std::move(listener);
    }
    if (isSet)
        Spawn([this, kRegistrationTime](std::stop_token stop) {
            std::unique_lock lock(m_lock);
            if (m_stopped.wait_for(lock, stop, kRegistrationTime, [] { return false; }))
                return;
            // ReportToken takes the same mutex, so it must be free by then.
            lock.unlock();
            // The wait gives false both for time run out and for a stop, so the token tells them
            // apart.
            if (!stop.stop_requested())
                ReportToken(m_settings.token);
        });
}

void DesktopPush::SetMessageListener(TextListener listener) {
    const std::scoped_lock lock(m_lock);
    m_messageListener = std::move(listener);
}

void DesktopPush::ReportToken(std::string token) {
    TextListener listener;
    {
        const std::scoped_lock lock(m_lock);
        listener = m_tokenListener;
    }
    if (listener)
        listener(std::move(token));
}

}  // namespace Zorlo

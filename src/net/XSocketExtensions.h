/// The receive that a connection's receive pipeline reads with.
#pragma once

#include <asio/buffer.hpp>
#include <asio/error.hpp>
#include <asio/ip/tcp.hpp>

#include <system_error>
#include <utility>

namespace Zorlo::XSocketExtensions {

/// One receive into `block`, straight into the pipeline's memory. `received(error, count)` runs on the
/// network thread with the number of bytes received, 0 when the peer has closed the connection, or the
/// receive's error; asio::error::operation_aborted when the socket was closed meanwhile.
template <class Handler>
void ReceiveAsync(asio::ip::tcp::socket& socket, asio::mutable_buffer block, Handler received) {
    socket.async_read_some(block,
                           [received = std::move(received)](std::error_code error, size_t count) mutable {
                               if (error == asio::error::eof)
                                   error.clear();
                               received(error, error ? size_t{0} : count);
                           });
}

}  // namespace Zorlo::XSocketExtensions

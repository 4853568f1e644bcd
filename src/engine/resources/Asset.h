/// The base of the data that scene objects share: textures, materials, sounds and the like.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "engine/base/Handle.h"

namespace Zorlo::Engine {

/// A bundle or a file in it cannot be used. The message is one line that says where and why.
struct ResourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
using NamedValues = std::map<std::string, T, std::less<>>;

class Asset : public Object {
public:
    /// Throws ResourceError when the fields that a file has set do not fit together.
    virtual void CheckFields() const {}

protected:
    Asset() = default;
};

}  // namespace Zorlo::Engine

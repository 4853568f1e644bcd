/// A place kept for a signature check that has no code yet.
#pragma once

namespace Zorlo::DevTools::MD5WithRSATest {

class MD5WithRSA {
public:
    MD5WithRSA() = default;
};

}  // namespace Zorlo::DevTools::MD5WithRSATest

/// Opens the records in which a skill carries the parameters of its buff scripts. Each call parses a new
/// message; damaged data throws InvalidProtoError.
#pragma once

#include <memory>

#include "config/Rows.h"

namespace Zorlo::Config {

class CfgItemWrapper;
class CfgBuffParamBleeding;
class CfgBuffParamCleave;
class CfgBuffParamNormal;
class CfgBuffParamNormalEx;

namespace PBData {

/// Null unless the wrapper names one of the four classes below.
std::shared_ptr<google::protobuf::Message> GetObject(const CfgItemWrapper& wrapper);

/// Null when the wrapper names another class.
std::shared_ptr<CfgBuffParamBleeding> GetCfgBuffParamBleeding(const CfgItemWrapper& wrapper);
std::shared_ptr<CfgBuffParamCleave> GetCfgBuffParamCleave(const CfgItemWrapper& wrapper);
std::shared_ptr<CfgBuffParamNormalEx> GetCfgBuffParamNormalEx(const CfgItemWrapper& wrapper);
std::shared_ptr<CfgBuffParamNormal> GetCfgBuffParamNormal(const CfgItemWrapper& wrapper);

}  // namespace PBData

}  // namespace Zorlo::Config

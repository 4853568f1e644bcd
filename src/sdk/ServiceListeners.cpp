/*
 * The voice listener registers itself later, in its own OnStart, while the analytics and crash
 * services receive their handlers here, on whichever instance is current at this moment.
 */
#include "sdk/ServiceListeners.h"

#include "engine/scene/SceneObject.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/CrashReportSdk.h"
#include "sdk/DynamicProp.h"
#include "sdk/VoiceChatListener.h"
#include "sdk/XCrashReport.h"

namespace Zorlo {

void ServiceListeners::Attach(Engine::SceneObject& boot) {
    boot.AddComponent<VoiceChatListener>();
    AnalyticsSdk::Current()->SetDynamicSuperPropertiesProvider(std::make_shared<DynamicProp>());
    CrashReportSdk::Current()->SetLogCallbackExtrasHandler(Bind<&XCrashReport::MyLogCallbackExtrasHandler>());
}

}  // namespace Zorlo

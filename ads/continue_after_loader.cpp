/*
 * Sends a reopened first scene straight on, once the persistent loader reports that it has asked
 * for its next scene.
 */
#include "ads/continue_after_loader.h"

#include "ads/ad_manager_soapcutting.h"

namespace ads {

void ContinueAfterLoader::start() {
    AdManagersoapcutting* loader = AdManagersoapcutting::instance.get();
    if (loader && loader->nextSceneRequested()) engine().scenes().load(loader->NextSceneToload);
}

}  // namespace ads

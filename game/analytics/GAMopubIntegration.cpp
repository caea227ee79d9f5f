#include "game/analytics/GAMopubIntegration.h"

void GAMopubIntegration::ListenForImpressions(ImpressionCallback) {}

#pragma once
// Hook for the impression data of a further ad mediation platform. The game
// does not use that platform, so listening is accepted and nothing arrives.

#include <functional>
#include <string>

class GAMopubIntegration {
public:
    using ImpressionCallback = std::function<void(const std::string& impressionData)>;

    // Does nothing: no impression is ever reported.
    static void ListenForImpressions(ImpressionCallback callback);
};

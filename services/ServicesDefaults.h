#pragma once
// The built-in services configuration: the text of assets/services.json as it
// was when the library was built. It is also the schema every configuration
// file is checked against (key names and value types).

#include <string_view>

namespace services {

std::string_view BuiltInServicesDefaults();

}  // namespace services

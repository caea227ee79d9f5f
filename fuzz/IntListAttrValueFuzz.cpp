// The "|"-joined integer lists kept in save data (unlocked skins and the like).
// Decoding never fails, and a decoded list survives an encode/decode round trip,
// also through the persisted holder's Init (which writes the normalised text back).
#include <memory>

#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "game/foundation/IntListAttrValue.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryKeyValueStore>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::AsText(data, size);
    const IntListAttrValue::List list = IntListAttrValue::Decode(text);
    const std::string encoded = IntListAttrValue::Encode(list);
    fuzz::Require(IntListAttrValue::Decode(encoded) == list, "Decode(Encode(list)) == list");

    engine::PlayerPrefs::SetString("fuzz_list", text);
    IntListAttrValue value("fuzz_list", "");
    value.Init();
    fuzz::Require(value.Value() == list, "Init decodes the stored text like Decode");
    fuzz::Require(engine::PlayerPrefs::GetString("fuzz_list") == encoded, "Init stores the normalised text");
    return 0;
}

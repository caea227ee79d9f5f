#pragma once
// An ordered list of integers (duplicates allowed) bound to one text entry,
// stored as the decimal numbers joined by "|" (0, 3, 12 -> "0|3|12").
//
// Unlike the scalar holders, assigning the whole list does not write: the
// list reaches storage at the next Save, Add, Remove or Clear.

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Multicast.h"

class IntListAttrValue {
public:
    using List = std::vector<int>;

    // Only remembers the key and the default text; storage is not touched.
    IntListAttrValue(std::string name, std::string defaultValue);

    // The list itself, to read (membership, counts); change it through the
    // operations below.
    const List& Value() const { return m_value; }
    // Replaces the in-memory list and raises onChanged; does not write.
    void SetValue(List value);

    // Starts from an empty list, decodes the entry (fallback Default) into it,
    // then saves the normalised text back.
    void Init();
    // Appends `v` (also when already present), then saves.
    void Add(int v);
    // Removes the first element equal to `v` (nothing if absent), then saves.
    void Remove(int v);
    void Clear();
    // Writes the encoded list and raises onChanged.
    void Save();
    // Raises onChanged only.
    void Refresh() const;

    bool Contains(int v) const;

    static std::string Encode(const List& list);
    // Skips empty or blank pieces; a piece that is not a 32-bit decimal
    // integer contributes 0.
    static List Decode(std::string_view text);

private:
    List m_value;

public:
    Multicast<const List&> onChanged;
    std::string Name;
    std::string Default;
};

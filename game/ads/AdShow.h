#pragma once
// One entry of an ordered network list: which adapter, and which of its ids.

#include <memory>
#include <vector>

class AdBase;

struct AdShow {
    std::shared_ptr<::AdBase> AdBase;  // never null in a list
    int IdIdx = 0;                     // index into the adapter's id table for the placement, >= 0
};

// A list is shared, not copied: a task holds the list object of its kind as
// it was when the request was made, and sees it refilled in place.
using AdShowList = std::vector<AdShow>;

#pragma once
// One analytics module that Analysis starts at the beginning of a run.

class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;
};

/*
 * Counts references per object and live objects across the module; the constructor and destructor
 * keep the latter in step.
 */
#include "CACFUnknown.h"

namespace {
std::atomic<int32_t> gLiveObjects{0};
}

CACFUnknown::CACFUnknown() noexcept { gLiveObjects.fetch_add(1); }

CACFUnknown::~CACFUnknown() { gLiveObjects.fetch_sub(1); }

int32_t CACFUnknown::LiveObjectCount() noexcept { return gLiveObjects.load(); }

uint32_t CACFUnknown::InternalAddRef() noexcept { return mRefCount.fetch_add(1) + 1; }

// fetch_sub returns the count before the decrement, so a count of 1 yields 0 here.
uint32_t CACFUnknown::InternalRelease() noexcept { return mRefCount.fetch_sub(1) - 1; }

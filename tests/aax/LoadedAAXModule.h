#pragma once
// Test fixture: Morvane.aaxplugin loaded through its exports by the test
// host, started with recording host services and registered with a recording
// collection (optionally told to fail a chosen step first).

#include <gtest/gtest.h>

#include <string>

#include "AAXModule.h"
#include "HostCollection.h"
#include "HostLog.h"
#include "HostServices.h"

class LoadedAAXModule : public ::testing::Test
{
protected:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(mModule.Load(MORVANE_AAX_MODULE_PATH, error)) << error;
    ASSERT_EQ(mModule.Startup(&mServices), AAX_SUCCESS);
  }

  AAX_Result Register() { return mModule.RegisterPlugin(&mCollection); }

  // The registered effect; fails the test when there is none.
  const HostEffectDescriptor& Effect() const
  {
    if (mCollection.Effects().empty())
      throw std::runtime_error("no effect was registered");
    return *mCollection.Effects().front().descriptor;
  }

  HostLog mLog;
  HostServices mServices{mLog};
  HostCollection mCollection{mLog};
  AAXModule mModule;
};

constexpr AAX_CTypeID kChunkID = AAX_MakeTypeID('M', 'R', 'V', '1');

// Rostra's summary of which custom fields are in use, by position.
#pragma once

#include "vxtools/export.h"
#include "vxtools/records/imports/lists.h"

struct CustNameFieldEditTag {
  struct Field {
    bool customer = false;
    bool vendor = false;
  };

  Field fields[TOT_NAME_CUSTOM_FIELDS];
};

struct CustItemFieldDfnTag {
  struct Field {
    bool inUse = false;
  };

  Field fields[TOT_ITEM_CUSTOM_FIELDS];
};

VXTOOLS_IMPORT CustNameFieldEditTag GetCustomNameFields();
VXTOOLS_IMPORT CustItemFieldDfnTag GetCustomItemFields();

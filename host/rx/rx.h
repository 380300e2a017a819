#pragma once
// The runtime: classes, dictionaries, services and the dynamic linker.
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxObject.h"

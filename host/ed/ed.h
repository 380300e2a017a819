#pragma once
// The editor: commands, documents, prompts, picks and selections, drags and jigs, point
// monitors, system variables, host commands through acedCommand, the transcript.
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/AcEdJig.h"
#include "ed/CommandLine.h"
#include "ed/Coordinates.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/Selection.h"
#include "ed/StatusBar.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

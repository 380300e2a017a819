#pragma once
// The editor: commands, documents, prompts, system variables, the transcript.
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/StatusBar.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

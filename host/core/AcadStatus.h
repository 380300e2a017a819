#pragma once
// Result codes of database and entity operations. The numbers are the platform's: callers
// compare them as numbers, so never renumber one.
namespace Acad {
enum ErrorStatus {
  eOk = 0,
  eNotImplementedYet = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eAmbiguousOutput = 5,
  eOutOfMemory = 6,
  eNullObjectId = 16,
  eNullObjectPointer = 20,
  eWrongObjectType = 21,
  eNegativeValue = 22,
  eInvalidIndex = 24,
  eAlreadyPresent = 25,
  eNoSelection = 31,
  eDuplicateKey = 33,
  eInvalidDxfCode = 50,
  eMissingDxfField = 51,
  eWasOpenForWrite = 83,
  eWasOpenForRead = 87,
  eFixedAllErrors = 120,
  eLeftErrorsUnfixed = 122,
  eNoDatabase = 137,
  eUserBreak = 180,
  eInvalidSubentityType = 230,
  eMakeMeProxy = 301,
};
}  // namespace Acad

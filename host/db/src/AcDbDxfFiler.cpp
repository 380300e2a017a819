/*
 * Holds the state shared by DXF filers, namely the number precision and the last error message,
 * and passes result buffers straight on to the item calls. Both error setters replace the message.
 */
#include "db/AcDbDxfFiler.h"

#include <cstdarg>

#include "win/Crt.h"

AcDbDxfFiler::~AcDbDxfFiler() = default;

Acad::ErrorStatus AcDbDxfFiler::dwgVersion(AcDb::AcDbDwgVersion& version,
                                           AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = AcDb::kDHL_CURRENT;
  maintenance = AcDb::kMReleaseCurrent;
  return Acad::eOk;
}

int AcDbDxfFiler::precision() const { return m_precision; }

void AcDbDxfFiler::setPrecision(int digits) {
  // Clamped to 0..kMaxPrec, so -3 is stored as 0.
  m_precision = digits < 0 ? 0 : (digits > kMaxPrec ? static_cast<int>(kMaxPrec) : digits);
}

Acad::ErrorStatus AcDbDxfFiler::readResBuf(resbuf* item) { return readItem(item); }

Acad::ErrorStatus AcDbDxfFiler::writeResBuf(const resbuf& item) { return writeItem(item); }

void AcDbDxfFiler::setError(Acad::ErrorStatus status, const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  m_errorMessage = format ? kvwin::vformatW(format, args) : std::wstring();
  va_end(args);
  setFilerStatus(status);
}

// Records the message only; the filer status stays as it was, unlike in the overload that takes
// one.
void AcDbDxfFiler::setError(const ACHAR* format, ...) {
  va_list args;
  va_start(args, format);
  m_errorMessage = format ? kvwin::vformatW(format, args) : std::wstring();
  va_end(args);
}

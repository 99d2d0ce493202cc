// Faultpost, the sender of error reports: the records that make up a report. Every text is copied in.
#pragma once

#include <cstdint>
#include <vector>

#include "vxplatform/text/cstring.h"
#include "vxplatform/time/ctime.h"
#include "vxtools/export.h"

using CStringArray = std::vector<CString>;
struct EXCEPTION_POINTERS;

// The product that failed. The setters return the record's own copy.
class ProdInfo {
 public:
  const char* GetProdID() const { return m_prodId; }
  const char* SetProdID(const char* id) { return m_prodId = id; }
  const char* GetProdName() const { return m_prodName; }
  const char* SetProdName(const char* name) { return m_prodName = name; }
  const char* GetSubProdName() const { return m_subProdName; }
  const char* SetSubProdName(const char* name) { return m_subProdName = name; }
  const char* GetProdVersion() const { return m_prodVersion; }
  const char* SetProdVersion(const char* version) { return m_prodVersion = version; }
  const char* GetProdRelease() const { return m_prodRelease; }
  const char* SetProdRelease(const char* release) { return m_prodRelease = release; }
  const char* GetProgDir() const { return m_progDir; }
  const char* SetProgDir(const char* folder) { return m_progDir = folder; }
  const char* GetDataDir() const { return m_dataDir; }
  const char* SetDataDir(const char* folder) { return m_dataDir = folder; }

 private:
  CString m_prodId, m_prodName, m_subProdName, m_prodVersion, m_prodRelease, m_progDir, m_dataDir;
};

// What the user has to say about it.
class ReportInfo {
 public:
  const char* GetMessageText() const { return m_messageText; }
  void SetMessageText(const char* text) { m_messageText = text; }
  const char* GetEmail() const { return m_email; }
  void SetEmail(const char* address) { m_email = address; }

  // Null stands for now.
  const CTime& GetReportTimeStamp() const { return m_timeStamp; }
  void SetReportTimeStamp(const CTime& time) { m_timeStamp = time; }
  void SetReportTimeStamp(const CTime* time) { m_timeStamp = time ? *time : CTime::GetCurrentTime(); }

  // Takes the user's words and address, and stamps the report with the current time.
  VXTOOLS_IMPORT void SetInfo(const char* messageText, const char* email);

 private:
  CString m_messageText, m_email;
  CTime m_timeStamp;
};

// The failure itself.
class ErrorData {
 public:
  enum ErrorType : int { kUnknownError = 0, kProgramError = 1, kCrash = 2 };

  explicit ErrorData(int32_t errorCode = 0, uint32_t lastSystemError = 0)
      : m_errorCode(errorCode), m_lastSystemError(lastSystemError) {}

  // A type that has no name is stored as unknown.
  ErrorType GetErrorType() const { return m_type; }
  void SetErrorType(int type) {
    m_type = type >= kUnknownError && type <= kCrash ? static_cast<ErrorType>(type) : kUnknownError;
  }

  int GetErrorSeverity() const { return m_severity; }
  void SetErrorSeverity(int severity) { m_severity = severity; }
  int32_t GetErrorCode() const { return m_errorCode; }
  uint32_t GetLastSystemError() const { return m_lastSystemError; }
  bool GetHasSolution() const { return m_hasSolution; }
  void SetHasSolution(bool hasSolution) { m_hasSolution = hasSolution; }

 private:
  ErrorType m_type = kUnknownError;
  int m_severity = 0;
  int32_t m_errorCode;
  uint32_t m_lastSystemError;
  bool m_hasSolution = false;
};

// A failure that the program noticed by itself, and where.
class ProgErrorData : public ErrorData {
 public:
  using ErrorData::ErrorData;

  int32_t GetErrorID() const { return m_errorId; }
  void SetErrorID(int32_t id) { m_errorId = id; }
  int32_t GetErrorLineNum() const { return m_line; }
  void SetErrorLineNum(int32_t line) { m_line = line; }
  const char* GetSourceFileName() const { return m_sourceFileName; }
  void SetSourceFileName(const char* name) { m_sourceFileName = name; }

 private:
  int32_t m_errorId = 0;
  int32_t m_line = 0;
  CString m_sourceFileName;
};

// Everything that is sent.
class UploadData {
 public:
  explicit UploadData(const char* reportXml = "") : m_reportXml(reportXml) {}

  // Null stands for now.
  const CTime& GetErrorTime() const { return m_errorTime; }
  void SetErrorTime(const CTime& time) { m_errorTime = time; }
  void SetErrorTime(const CTime* time) { m_errorTime = time ? *time : CTime::GetCurrentTime(); }

  // The processor's state at a crash. The record does not own it.
  EXCEPTION_POINTERS* GetExceptionPointers() const { return m_exceptionPointers; }
  void SetExceptionPointers(EXCEPTION_POINTERS* pointers) { m_exceptionPointers = pointers; }

  // The files that go with the report, and what each is. Given a list, `GetFileDescriptionList` replaces the
  // record's own by it.
  const CStringArray& GetFileList() const { return m_files; }
  void SetFileList(const CStringArray& files) { m_files = files; }
  const CStringArray& GetFileDescriptionList() const { return m_descriptions; }
  const CStringArray& GetFileDescriptionList(const CStringArray& list) { return m_descriptions = list; }

  const char* GetMdpFileName() const { return m_mdpFileName; }
  void SetMdpFileName(const char* name) { m_mdpFileName = name; }
  const char* GetPayloadXmlFileName() const { return m_payloadXmlFileName; }
  void SetPayloadXmlFileName(const char* name) { m_payloadXmlFileName = name; }
  const char* GetReportXmlFileName() const { return m_reportXmlFileName; }
  void SetReportXmlFileName(const char* name) { m_reportXmlFileName = name; }
  const char* GetReportXmlString() const { return m_reportXml; }
  uint32_t GetPayloadSize() const { return m_payloadSize; }
  void SetPayloadSize(uint32_t bytes) { m_payloadSize = bytes; }

  const ReportInfo& GetReportInfo() const { return m_reportInfo; }
  void SetReportInfo(const char* messageText, const char* email) { m_reportInfo.SetInfo(messageText, email); }

 private:
  CTime m_errorTime;
  EXCEPTION_POINTERS* m_exceptionPointers = nullptr;
  CStringArray m_files, m_descriptions;
  CString m_mdpFileName, m_payloadXmlFileName, m_reportXmlFileName, m_reportXml;
  uint32_t m_payloadSize = 0;
  ReportInfo m_reportInfo;
};

// A value that the application adds to a report, with its description: a number or a text.
class CustomObject {
 public:
  explicit CustomObject(const char* description) : m_description(description) {}
  const char* GetDescr() const { return m_description; }

 private:
  CString m_description;
};

class CustomHexObject : public CustomObject {
 public:
  CustomHexObject(const char* description, uint32_t data) : CustomObject(description), m_data(data) {}
  uint32_t GetData() const { return m_data; }

 private:
  uint32_t m_data;
};

class CustomStrObject : public CustomObject {
 public:
  CustomStrObject(const char* description, const char* data) : CustomObject(description), m_data(data) {}
  const char* GetData() const { return m_data; }

 private:
  CString m_data;
};

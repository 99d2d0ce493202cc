/*
 * Fills a report with its message and email, and passes a null time stamp.
 */
#include "vxtools/core/imports/faultpost.h"

void ReportInfo::SetInfo(const char* messageText, const char* email) {
  SetMessageText(messageText);
  SetEmail(email);
  SetReportTimeStamp(nullptr);
}

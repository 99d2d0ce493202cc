// Two processes post invoices into one company file, and the first reads them all back.
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <initializer_list>

#include "chapters.h"
#include "vxbasekit/bal_type.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_index.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/records/record_numbers.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/money_text.h"

namespace {

// Shares one file between a parent and a forked child, each posting two invoices under its own
// user. The file is made and the second user added before the fork, and then each process logs in
// and opens the file for itself. PostAs wraps each invoice in a PostInvoice unit, which writes it
// through the dictionary that PrintInvoices later reads with. The parent waits for the child
// before it prints, so all four invoices are there.
constexpr char kCompanyFile[] = "Shared.vxw";
constexpr int16_t kInvoices = 100;
constexpr int16_t kAdmin = 1, kMaria = 2;

struct Invoice {
  char customer[32];
  BalType amount;
  int16_t postedBy = 0;
};

// Only the string states its size here, and VXDL_FIELD_END closes the table. Both objects are
// static, so the returned reference stays good in every call.
const DataDictInfo& InvoiceDictionary() {
  static VXDataDict fields[] = {
      {VXDL_FIELD_STRING, sizeof Invoice::customer, offsetof(Invoice, customer)},
      {VXDL_FIELD_AMOUNT, 0, offsetof(Invoice, amount)},
      {VXDL_FIELD_SHORT, 0, offsetof(Invoice, postedBy)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(Invoice));
  return dictionary;
}

class PostInvoice : public TransactionManager::AtomicUnit {
 public:
  explicit PostInvoice(const Invoice& invoice) : AtomicUnit(0, __LINE__), m_invoice(invoice) {}

  // Stamps the unit's own copy with the current user of this process, then writes it under a fresh
  // record number. A number of 0 fails the unit before anything is written.
  bool Perform() override {
    m_invoice.postedBy = GetCurrentUserID();
    DataDictRecordBuffer buffer(&m_invoice, InvoiceDictionary());
    const int32_t number = GetOneAvailableRecNum();
    return number != 0 && DBRecord(kInvoices, 0, number).Write(buffer);
  }

 private:
  Invoice m_invoice;
};

// Leaves the file open.
bool PostAs(int16_t user, std::initializer_list<Invoice> invoices) {
  if (!Host::LogIn(user) || Host::OpenCompanyFile(kCompanyFile, kOpenShared) != kDBOk) return false;
  for (const Invoice& invoice : invoices) {
    // A failure ends the loop, but invoices posted before it stay posted.
    if (TransactionManager(new PostInvoice(invoice)).Execute() != kTransactionOk) return false;
  }
  return true;
}

void PrintInvoices() {
  const ReadBracket snapshot;
  Invoice invoice;
  DataDictRecordBuffer buffer(&invoice, InvoiceDictionary());
  DBIndex cursor(kInvoices);
  // First and Next fill invoice through the buffer, and any tag but kIODone ends the list.
  for (IOReturnTag at = cursor.First(buffer); at == kIODone; at = cursor.Next(buffer)) {
    PrintLine(fmt::format("{:3}  {:22}{:>10}  posted by {}", cursor.GetRecNum(), invoice.customer,
                          MoneyText(invoice.amount), VXGetUserName(invoice.postedBy, kSearchAllUsers)));
  }
}

}  // namespace

void ShareCompanyFile() {
  PrintHeading("Two processes, one company file");
  Require(Host::CreateCompanyFile(kCompanyFile) == kDBOk, "the company file cannot be made");
  Host::AddUser(kMaria, "Maria");

  const pid_t maria = fork();
  // Success must become exit status 0, hence the negation. _exit keeps the child from running the
  // exit handlers it inherited.
  if (maria == 0) {
    _exit(!PostAs(kMaria, {{"Harbour Lights Caf\xE9", BalCreate(kBalPlus, 184, 50)},
                           {"Oakley Joinery", BalCreate(kBalPlus, 2210, 0)}}));
  }
  Require(PostAs(kAdmin, {{"Birch Street Dental", BalCreate(kBalPlus, 975, 25)},
                          {"Tern Cycle Works", BalCreate(kBalPlus, 62, 99)}}),
          "an invoice was not posted");
  int status = -1;
  Require(maria > 0 && waitpid(maria, &status, 0) == maria && status == 0, "the second process failed");

  PrintInvoices();
  Host::CloseCompanyFile();
}

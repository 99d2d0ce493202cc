// Two processes want to edit the same invoice, and neither's change is lost.
#include <fmt/core.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "chapters.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxhost/lists.h"
#include "vxhost/notices.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/locks/imports/entrybase_transactions.h"
#include "vxtools/locks/lock_holders.h"
#include "vxtools/locks/trans_lock.h"
#include "vxtools/records/imports/names.h"
#include "vxtools/transactions/ipc_notify.h"
#include "vxtools/transactions/transaction_manager.h"
#include "vxtools/values/money_text.h"

namespace {

// Plays a fixed scene between a parent and a forked child, which pass a turn over a socket pair.
// The parent locks the invoice, the child is refused, the parent saves and unlocks, and the child
// finds its copy stale, reads again and saves. The amount so goes from 2210 to 2250 to 2255; had
// the child saved its old copy, the 40 dollars would be gone. InvoiceForm holds the copy and the
// lock, and each process opens the file for itself after the fork.
constexpr char kCompanyFile[] = "Editors.vxw";
constexpr int16_t kAdmin = 1, kMaria = 2;
constexpr TViewType kInvoiceView{4};

void Say(std::string_view text) { PrintLine(fmt::format("{:<7}{}", GetCurrentUser()->GetName(), text)); }

void OpenAs(int16_t user) {
  Require(Host::LogIn(user) && Host::OpenCompanyFile(kCompanyFile, kOpenShared) == kDBOk, "the file is shut");
}

// The two users take turns, so that the story is always the same.
struct Turns {
  void Pass() const { Require(write(socket, "!", 1) == 1, "the other user has left"); }
  // Blocks until the other side passes. If that side has closed its end, read returns 0 and the
  // requirement fails instead of waiting forever.
  void Await() const {
    char token;
    Require(read(socket, &token, 1) == 1, "the other user has left");
  }

  int socket;
};

// Reading takes no lock, so the copy can grow stale until BeginEditing answers RECORD_LOCKED.
// After CHANGED, call Read and then BeginEditing again; call AddAndClose only with the lock held.
class InvoiceForm {
 public:
  explicit InvoiceForm(uint32_t number) : m_number(number) { Read(); }

  void Read() {
    Require(TransTag::ReadTrans(m_number, &m_invoice, kInvoiceView), "the invoice cannot be read");
    Say("reads the invoice: " + Amount());
  }

  LockStatus BeginEditing() {
    LockReturnInfoType info;
    TEditTag edit{TTYPE_EDIT, &m_invoice};
    // The request carries the copy in hand, which is how a stale one is told from a free invoice.
    m_lock.reset(TransLock::AcquireLock(&info, &edit));

    Util::TString holder;
    WhoHasTheLock(info, holder);
    if (info.lockStatus == RECORD_LOCKED) Say("opens it for editing");
    if (info.lockStatus == IN_USE) Say(fmt::format("is told that {} has it", holder.c_str()));
    if (info.lockStatus == CHANGED) Say("finds the copy in hand stale");
    return info.lockStatus;
  }

  // The invoice and the customer's balance are saved together, and the lock is kept until they are.
  void AddAndClose(int dollars) {
    TargType& line = m_invoice.Lines()[0];
    line.amount = BalAdd(line.amount, BalCreate(kBalPlus, dollars, 0));
    // The line's name field is the customer's record number.
    const CName customer(static_cast<int32_t>(line.name), kFeatureGeneral);

    LockReturnInfoType info;
    // The chain stops at the first failure, so EndTransaction is reached only when both writes
    // have succeeded. The balance is set, not added to, which fits because this customer has a
    // single invoice.
    Require(TransactionManager::BeginTransaction() == kTransactionOk &&
                m_invoice.WriteTrans(&info) == kTransactionOk &&
                Host::ChangeElement(customer, [&](NameType& name) { name.balance = line.amount; }) &&
                TransactionManager::EndTransaction() == kTransactionOk,
            "the invoice was not saved");
    m_lock.reset();
    Say(fmt::format("adds {} dollars, saves {} and closes it", dollars, Amount()));
  }

 private:
  std::string Amount() { return MoneyText(m_invoice.Lines()[0].amount); }

  uint32_t m_number;
  TransTag m_invoice;
  // Declared after m_invoice and so destroyed before it, since the lock was requested with a
  // pointer to that copy.
  LockPtr<TransLock> m_lock;
};

class BalanceWatcher : CNotify<CNotifyIPCEdlistChanged> {
  void OnNotify(const CNotifyIPCEdlistChanged* change) override {
    // A process's own changes are passed over; only the other user's are told.
    if (change->InitiatedByMe()) return;
    Say(fmt::format("hears that {} has changed a customer",
                    VXGetUserName(change->UserIDThatInitiatedTheChange(), kSearchAllUsers)));
  }
};

uint32_t MakeCompanyWithInvoice() {
  Require(Host::CreateCompanyFile(kCompanyFile) == kDBOk, "the company file cannot be made");
  OpenAs(kAdmin);
  TransTag invoice;
  invoice.Header().view = kInvoiceView;
  TargType& line = invoice.AddTarg();
  line.name = Host::AddElement<CName>("Oakley Joinery").GetRecNum();
  line.amount = BalCreate(kBalPlus, 2210, 0);
  LockReturnInfoType info;
  Require(invoice.WriteTrans(&info) == kTransactionOk, "the invoice was not posted");
  // Closed before the fork, so that the child does not inherit an open company file.
  Host::CloseCompanyFile();
  return invoice.GetTransNum();
}

void EditFirst(uint32_t invoice, Turns turns) {
  OpenAs(kAdmin);
  InvoiceForm form(invoice);
  Require(form.BeginEditing() == RECORD_LOCKED, "a free invoice was refused");
  turns.Pass();
  turns.Await();
  form.AddAndClose(40);
  turns.Pass();
}

// The handler covers the whole body, so a failure becomes an exit status and does not unwind into
// the parent's code that the child copied. The form and the watcher are already destroyed when it
// runs.
int EditSecond(uint32_t invoice, Turns turns) try {
  turns.Await();
  OpenAs(kMaria);
  const BalanceWatcher watcher;
  InvoiceForm form(invoice);
  Require(form.BeginEditing() == IN_USE, "two users have the same invoice");
  turns.Pass();
  turns.Await();

  // The first user changed the customer's balance before passing the turn, so a notice is due by
  // now.
  Require(Host::DeliverNotices() > 0, "no news came");
  Require(form.BeginEditing() == CHANGED, "a stale copy was accepted");
  form.Read();
  Require(form.BeginEditing() == RECORD_LOCKED, "a free invoice was refused");
  form.AddAndClose(5);
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  Say(failure.what());
  return EXIT_FAILURE;
}

}  // namespace

void EditOneInvoiceTwice() {
  PrintHeading("Two users, one invoice");
  Host::AddUser(kMaria, "Maria");
  const uint32_t invoice = MakeCompanyWithInvoice();

  int sockets[2];
  Require(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) == 0, "the users cannot talk");
  const pid_t maria = fork();
  // The child keeps end 1 and the parent end 0. A spare copy of the peer's end would keep a read
  // from ever seeing that the peer has gone.
  close(sockets[maria == 0 ? 0 : 1]);
  if (maria == 0) _exit(EditSecond(invoice, {sockets[1]}));

  EditFirst(invoice, {sockets[0]});
  // Not 0, so a wait that fails cannot pass for success.
  int status = -1;
  Require(waitpid(maria, &status, 0) == maria && status == 0, "the second process failed");
  close(sockets[0]);
  // A temporary, made only because its constructor reads the invoice and prints the final amount.
  InvoiceForm{invoice};
  Host::CloseCompanyFile();
}

// A record of the application's own file, edited by two processes under a plain record lock. Each keeps the
// order that loses no update: lock, read again, compare with the copy in hand, save, and only then unlock.
#include <fmt/core.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "chapters.h"
#include "vxhost/choicebox.h"
#include "vxhost/company_file.h"
#include "vxtools/core/imports/choicebox.h"
#include "vxtools/locks/record_lock.h"
#include "vxtools/records/buffers/data_dict.h"
#include "vxtools/records/cursors/db_record.h"
#include "vxtools/transactions/transaction_manager.h"

namespace {

constexpr char kCompanyFile[] = "Notes.vxw";
constexpr int16_t kAdmin = 1, kMaria = 2;

// A file number that record_files.h does not use is the application's. Its keys are 32-bit numbers, since
// the company file's layout names no other kind for it, and every note has the same one.
constexpr int16_t kNotesFile = 120;
constexpr int32_t kNoteKey = 0;
constexpr int32_t kNoteNumber = 1;

struct Note {
  char text[64] = {};
  int32_t revision = 0;
};

const DataDictInfo& NoteDictionary() {
  static VXDataDict fields[] = {
      {VXDL_FIELD_STRING, sizeof Note::text, offsetof(Note, text)},
      {VXDL_FIELD_LONG, 0, offsetof(Note, revision)},
      {VXDL_FIELD_END},
  };
  static const DataDictInfo dictionary(fields, sizeof(Note));
  return dictionary;
}

void Say(std::string_view text) { PrintLine(fmt::format("{:<7}{}", GetCurrentUser()->GetName(), text)); }

Note ReadNote() {
  Note note;
  DataDictRecordBuffer buffer(&note, NoteDictionary());
  Require(DBRecord(kNotesFile, kNoteKey, kNoteNumber).Read(buffer) == kIODone, "the note cannot be read");
  return note;
}

void SaveNote(Note note) {
  DataDictRecordBuffer buffer(&note, NoteDictionary());
  Require(TransactionManager::BeginTransaction() == kTransactionOk &&
              DBRecord(kNotesFile, kNoteKey, kNoteNumber).Write(buffer) &&
              TransactionManager::EndTransaction() == kTransactionOk,
          "the note was not saved");
}

// The semaphore is the file's number, the key and the record number: whoever edits the note asks for the
// same three, in whichever process.
LockStatus LockNote(CRecordLock& lock) {
  LockReturnInfoType info;
  lock.AcquireLock(&info, kNotesFile, kNoteKey, kNoteNumber, kLockAcrossProcesses);
  if (info.lockStatus == IN_USE) Say(fmt::format("finds the note locked by user {}", info.lockValue));
  return info.lockStatus;
}

// Appends a line to the note that was read as `inHand`, if nobody has saved it since.
bool AddLine(const Note& inHand, std::string_view line) {
  CRecordLock lock;
  if (LockNote(lock) != RECORD_LOCKED) return false;
  Note note = ReadNote();  // Only now can nobody else change it.
  if (note.revision != inHand.revision) {
    Say("finds the note changed since it was read");
    return false;
  }
  std::strncat(note.text, line.data(), sizeof note.text - std::strlen(note.text) - 1);
  ++note.revision;
  SaveNote(note);
  Say(fmt::format("saves revision {}: \"{}\"", note.revision, note.text));
  return true;  // The lock ends here, after the save.
}

struct Turns {
  void Pass() const { Require(write(socket, "!", 1) == 1, "the other user has left"); }
  void Await() const {
    char token;
    Require(read(socket, &token, 1) == 1, "the other user has left");
  }

  int socket;
};

void OpenAs(int16_t user) {
  Require(Host::LogIn(user) && Host::OpenCompanyFile(kCompanyFile, kOpenShared) == kDBOk, "the file is shut");
}

int EditSecond(Turns turns) try {
  turns.Await();
  OpenAs(kMaria);
  Note inHand = ReadNote();
  CRecordLock refused;
  Require(LockNote(refused) == IN_USE, "two users hold the note");
  turns.Pass();
  turns.Await();

  Require(!AddLine(inHand, " Maria."), "a stale copy was saved");
  inHand = ReadNote();
  Require(AddLine(inHand, " Maria."), "the note stayed locked");
  return EXIT_SUCCESS;
} catch (const std::exception& failure) {
  Say(failure.what());
  return EXIT_FAILURE;
}

}  // namespace

void EditOneNoteTwice() {
  PrintHeading("Two users, one record of the application's own");
  Host::AddUser(kMaria, "Maria");
  Require(Host::CreateCompanyFile(kCompanyFile) == kDBOk, "the company file cannot be made");

  int sockets[2];
  Require(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets) == 0, "the users cannot talk");
  const pid_t maria = fork();
  close(sockets[maria == 0 ? 0 : 1]);
  if (maria == 0) _exit(EditSecond({sockets[1]}));
  const Turns turns{sockets[0]};

  OpenAs(kAdmin);
  SaveNote({.text = "Order oak.", .revision = 1});
  const Note inHand = ReadNote();
  {
    CRecordLock lock;
    Require(LockNote(lock) == RECORD_LOCKED, "a free note was refused");
    Say("locks the note");
    turns.Pass();
    turns.Await();
  }
  Require(AddLine(inHand, " Admin."), "the note was not saved");
  turns.Pass();

  int status = -1;
  Require(waitpid(maria, &status, 0) == maria && status == 0, "the second process failed");
  close(sockets[0]);
  Say(fmt::format("reads \"{}\"", ReadNote().text));
  Host::CloseCompanyFile();
}

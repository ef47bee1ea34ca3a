#include "service/Journal.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <systemd/sd-journal.h>

namespace journal {
namespace {

bool& isEnabled() {
  static bool enabled = false;
  return enabled;
}

// JOURNAL_STREAM is "DEVICE:INODE" of the stream the service manager connected; it counts only
// while standard error is still that stream (a child started with its output elsewhere keeps
// the variable but not the stream).
bool standardErrorIsJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  if (!stream) return false;
  unsigned long long device = 0, inode = 0;
  if (std::sscanf(stream, "%llu:%llu", &device, &inode) != 2) return false;
  struct stat error {};
  if (fstat(STDERR_FILENO, &error) != 0) return false;
  return error.st_dev == device && error.st_ino == inode;
}

}  // namespace

bool enableUnderJournal() {
  isEnabled() = standardErrorIsJournal();
  return isEnabled();
}

bool enabled() { return isEnabled(); }

void event(std::string_view name, std::string_view message, std::initializer_list<Field> fields,
           Priority priority) {
  if (!isEnabled()) return;
  std::vector<std::string> lines;
  lines.reserve(fields.size() + 4);
  lines.push_back("MESSAGE=" + std::string(message));
  lines.push_back("PRIORITY=" + std::to_string(static_cast<int>(priority)));
  lines.push_back("SYSLOG_IDENTIFIER=pilgrim-guide");
  lines.push_back("PG_EVENT=" + std::string(name));
  for (const Field& field : fields)
    lines.push_back("PG_" + std::string(field.name) + "=" + field.value);
  std::vector<iovec> parts;
  parts.reserve(lines.size());
  for (std::string& line : lines) parts.push_back({line.data(), line.size()});
  sd_journal_sendv(parts.data(), static_cast<int>(parts.size()));
}

}  // namespace journal

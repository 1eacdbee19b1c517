#pragma once

#include <QByteArray>

#include <sys/stat.h>

namespace trv {

// Makes a new file (the copy that is to replace a file) what the original
// is to everyone who uses it: its owner, group, every extended attribute
// this user can see (the ACL entries and security labels among them), its
// inode flags (chattr) that a user sets, and its mode, as `was` gives them;
// attributes and flags the new file took from its folder are taken off.
// Checks that each took; false where one could not be given.
bool giveMetadata(int copy, const QByteArray &original, const struct stat &was);

} // namespace trv

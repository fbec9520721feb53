#pragma once
// Command and record files on arbitrary bytes, loaded through a headless
// editor: the four windows with a scripted user, the File menu run as the user
// runs it, the files in a folder of their own (in memory where /dev/shm is).
//
// What must hold for every input:
// - A load takes the file, or refuses it with one sentence and changes
//   nothing: not the lists, the grids, the file names, the flags or the title.
// - Nothing that a load takes makes the record check, a save or a load raise
//   an error.
// - The round trip is stable: when the save writes the file (a record save
//   writes nothing when the check finds errors), loading it gives the lists
//   the save wrote, and saving again writes the same lists: for a command
//   file the same bytes, for a record file the same record lines but for
//   empty items at their ends.
// - Records that the user makes of the loaded commands save and load back the
//   same way: whatever the editor saves, it loads again.
//
// "The lists the save wrote" and not "the lists the first load read": a load
// legitimately leaves out what is no part of its sections (lines before
// "Commands", blank lines, the generated sections of a record file, a record
// file's sections from "Records" on in a command load), and a record line
// becomes a row of the record grid, from which the save writes it back with
// one item per grid column, without a last item of one character that had no
// separator, and not at all when its command cell is blank; the check also
// writes each field's fixed value into its cell. So the first save may differ
// from the input. The record grid is one column wider than the longest record
// line the load read, less a last empty item, which the item walk does not
// take; so while the last column is empty in every record, each save and load
// makes every record line one empty item shorter, and a record grid widened
// for the fields of the current command one longer.

#include <cstddef>
#include <cstdint>

enum class FileKind { Commands, Records };

// Loads `data` as a file of `kind` through File > Commands > Load... or File >
// Records > Load... and checks the above; aborts when something does not hold.
void FuzzFile(FileKind kind, const uint8_t* data, size_t size);

#pragma once
// Where the main window's grids keep what, and the status line's colours:
// shared by the window's files so that a column moves in one place.

#include <cstdint>

// Both grids of records and commands show the current row's marker here.
inline constexpr int RowMarkerCol = 0;

// Command grid (sgCmd): the row marker, then the command's name and description.
inline constexpr int CmdNameCol = 1;
inline constexpr int CmdDescriptionCol = 2;

// Record grid (sgRecH): the row marker, the record's command, its description,
// then its fields: field grid row f stands in column f + RecFieldColOffset.
inline constexpr int RecCommandCol = 1;
inline constexpr int RecDescriptionCol = 2;
inline constexpr int RecFieldColOffset = 2;
inline constexpr int RecFirstFieldCol = 1 + RecFieldColOffset;
// Row operations reach at least this far: a record of 64 fields ends at
// column 66.
inline constexpr int RecordCols = 80;

// Response grid (sgRecResp): a row per response byte, its number in column 0,
// then the byte's five items of the record response line, of which only the
// expected value is edited. Rows 1 to RespNumberedRows are numbered at
// start-up; the rows of further bytes are numbered as they are shown.
inline constexpr int RespNumberCol = 0;
inline constexpr int RespFormatCol = 1;
inline constexpr int RespExpectCol = 5;
inline constexpr int RespCols = RespExpectCol + 1;
inline constexpr int RespItemsPerByte = RespExpectCol - RespFormatCol + 1;
inline constexpr int RespNumberedRows = 64;

inline constexpr uint32_t StatusRed = 0xFF0000;
inline constexpr uint32_t StatusBlack = 0x000000;

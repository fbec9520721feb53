#pragma once
// Where the command dialog's grids keep what: shared by the dialog and the
// field rules, whose faults name the column they make current.

// Field grid (sgFields): the row marker, then the field's name, format, size,
// fixed value and description.
inline constexpr int MarkerCol = 0, NameCol = 1, FormatCol = 2, SizeCol = 3, FixedCol = 4,
                     DescCol = 5;
inline constexpr int FieldCols = 6;

// Response grid (sgCResp): the byte's number, then its format, fixed value,
// minimum and maximum.
inline constexpr int ByteCol = 0, RespFormatCol = 1, RespFixedCol = 2, RespMinCol = 3,
                     RespMaxCol = 4;
inline constexpr int ResponseCols = 5;

#pragma once

// The question bank store shared by exampad and bankpad: the file tk.mdb, the
// statements run on it, the recordsets they return, and the scrambled text.
#include "store/answer_code.h"
#include "store/bank_version.h"
#include "store/codec.h"
#include "store/connection.h"
#include "store/database.h"
#include "store/question.h"
#include "store/recordset.h"
#include "store/row_appender.h"
#include "store/sql_text.h"
#include "store/transaction.h"
#include "store/values.h"
#include "store/write_pause.h"

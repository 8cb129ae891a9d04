void FAC(WORD W, BIT B) { (void)W; (void)B; }
